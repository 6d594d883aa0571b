select RuleName = r.name,
       RuleOwner = u.name,
       Text = Convert(varchar(4000), com.text),
       r.base_schema_ver,
       r.crdate,
       com.encrypted
from [shop].[dbo].sysobjects r,
     [shop].[dbo].syscomments com,
     [shop].[dbo].sysusers u
where com.id = r.id and
      r.uid = u.uid and
      r.type = 'R'
order by r.name, com.colid