select DefaultName = d.name,
       DefaultOwner = u.name,
       Text = Convert(varchar(4000), com.text),
       d.base_schema_ver,
       d.crdate,
       com.encrypted
from [shop].[dbo].sysobjects d,
     [shop].[dbo].syscomments com,
     [shop].[dbo].sysusers u
where com.id = d.id and
      d.uid = u.uid and
      ObjectProperty(d.id, N'IsDefault') <> 0
order by d.name, com.colid