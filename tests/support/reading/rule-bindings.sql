select RuleName = r.name,
       RuleOwner = ur.name,
       ColumnName = col.name,
       TableName = t.name,
       TableOwner = ut.name
from [shop].[dbo].syscolumns col,
     [shop].[dbo].sysobjects r,
     [shop].[dbo].sysobjects t,
     [shop].[dbo].sysusers ur,
     [shop].[dbo].sysusers ut
where col.domain = r.id and
      col.id = t.id and
      r.type = 'R' and
      r.uid = ur.uid and
      t.uid = ut.uid and
      t.type = 'U'
order by r.name, t.name, col.name