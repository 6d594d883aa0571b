select ConstraintName = con.name,
       ConstraintType = con.type,
       Owner = u.name,
       TableName = t.name,
       ConstraintText = Convert(varchar(4000), comm.text)
from [shop].[dbo].sysobjects con,
     [shop].[dbo].sysobjects t,
     [shop].[dbo].syscomments comm,
     [shop].[dbo].sysusers u
where con.parent_obj = t.id and
      comm.id = con.id and
      con.uid = u.uid and
      con.type = 'C'
order by t.name, con.name, comm.colid